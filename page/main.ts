import { createApp } from 'vue'
import { createPinia } from 'pinia'
import App from './frame/App.vue'
import '../assets/styles/app.css'

createApp(App).use(createPinia()).mount('#app')
